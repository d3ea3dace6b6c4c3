#pragma once
// The stamp of the library data that the user's derived files are made from:
// the last search result (entries 95-97), the search range (entry 92) and
// the cached word results. Positions, units and hits only mean something in
// the data they were found in; a user folder carried to another library, or
// a library corrected in place, must not serve them as its own.
//
// The stamp is the ini's data version and a digest of the library's
// full-check signature table (entry 60): the library maker signs every
// library file whole into it, so the table changes with any byte of the
// data, whatever the sizes. The files themselves keep their fixed layouts;
// each keeps its stamp in a side file "<file>.stamp" beside it.
#include <string>

class Ccrc;

namespace vlm {

// One line naming no path (a library moved whole keeps its stamp); empty when
// the signature table cannot be read, and then nothing is checked or kept.
std::string libraryDataStamp(const Ccrc& tables);

// The digest of a full-check signature table (library or personal entry 60);
// empty when it cannot be read.
std::string signatureTableDigest(const std::string& tablePath);

std::string dataStampPath(const std::string& userFilePath);

// The word-result cache keeps its stamp under this name in its own folder.
inline constexpr const char* kWordCacheStampName = "word-data.stamp";

enum class StampFit {
    Same,     // written from this data
    Other,    // written from other data
    Unknown,  // no stamp kept beside it (written before stamps were, or put back from such a backup)
};
// How the stamp kept beside userFilePath fits stamp. An empty stamp (this
// data's could not be read) fits anything.
StampFit dataStampFit(const std::string& userFilePath, const std::string& stamp);

// Keeps stamp beside the file that was just written whole from this data;
// false when the side file could not be written (the next start then reads
// the file by its contents alone or as the other data it was before).
bool recordDataStamp(const std::string& userFilePath, const std::string& stamp);
// The file now holds what no stamp vouches for (being replaced).
void forgetDataStamp(const std::string& userFilePath);

// A copy that goes with the data it was made from (a result backup and the
// result it holds): the stamp kept beside `from`, or none, is kept beside
// `to`. False when it could not be written; `to` then keeps none.
bool copyDataStamp(const std::string& from, const std::string& to);

}  // namespace vlm
