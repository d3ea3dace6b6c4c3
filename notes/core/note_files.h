#pragma once
// The comment and favourites files read and rewritten through the
// application: a file whose count or a text length does not fit is refused
// with a message naming it as the user's damaged file (and the reason in the
// trace) and left as it is;
// rewrites go under the backup-and-write-state protocol.
#include "app/core/user_file_services.h"
#include "notes/core/comment_file.h"
#include "notes/core/favorites_file.h"

#include <vector>


namespace vlm::notes {

// False when the file was refused; out is then empty.
bool loadComments(const UserFileServices& services, std::vector<Comment>& out);
bool saveComments(const UserFileServices& services, const std::vector<Comment>& comments);
bool loadFavorites(const UserFileServices& services, std::vector<Favorite>& out);
bool saveFavorites(const UserFileServices& services, const std::vector<Favorite>& favorites);
// A refused file still holds what the user wrote before it was damaged: a
// change replaces it only when the user answers Yes to this question.
bool confirmReplacingRefused(const UserFileServices& services, int entry);

}  // namespace vlm::notes
