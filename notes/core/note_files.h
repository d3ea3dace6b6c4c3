#pragma once
// The comment and favourites files read and rewritten through the
// application: a file whose count or a text length does not fit is refused
// with a message naming it as the user's damaged file (and the reason in the
// trace) and left as it is;
// rewrites go under the backup-and-write-state protocol.
#include "notes/core/comment_file.h"
#include "notes/core/favorites_file.h"

#include <vector>

class Cvlm1App;

namespace vlm {

// False when the file was refused; out is then empty.
bool loadComments(Cvlm1App& app, std::vector<Comment>& out);
bool saveComments(Cvlm1App& app, const std::vector<Comment>& comments);
bool loadFavorites(Cvlm1App& app, std::vector<Favorite>& out);
bool saveFavorites(Cvlm1App& app, const std::vector<Favorite>& favorites);
// A refused file still holds what the user wrote before it was damaged: a
// change replaces it only when the user answers Yes to this question.
bool confirmReplacingRefused(Cvlm1App& app, int entry);

}  // namespace vlm
