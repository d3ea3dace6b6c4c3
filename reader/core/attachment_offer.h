#pragma once
// An attachment taken out of its data file: its bytes written to the
// extraction file (data-file entry 105), or, for one offered to the desktop,
// to that file's name with the entry's extension. Only document and picture types are
// offered, never with an execute bit; a failed extraction leaves no file
// behind that could be offered in its place.
#include <string>
#include <string_view>

namespace vlm::reader {

// The extension (lower case, no dot) of a stored entry name, " . " read as ".".
std::string AttachmentExtension(std::string_view storedName);
// Document and picture types that may be handed to the desktop's handler.
bool OfferableExtension(std::string_view extension);

// Writes bytes to the extraction file; on failure removes what was written
// and gives the reason.
bool ExtractAttachment(const std::string& bytes, const std::string& extractionPath, std::string& error);
// Writes bytes once, to the file offered to the desktop: the extraction
// file's path followed by "." and the extension, so that the desktop knows
// the type. Empty (and the reason) when the type is not offered or the
// write fails; the file is readable and writable by its owner, executable by nobody.
std::string OfferAttachment(const std::string& bytes, const std::string& extractionPath, std::string_view storedName,
                            std::string& error);

}  // namespace vlm::reader
