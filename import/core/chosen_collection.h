#pragma once
// An existing personal collection the user chooses by its key file: what the
// collection page reads of it (book count, dictionary header with its
// description and stamps, the key file's signature records and the check of
// every file they list), how its groups join the wizard's group lists, and
// the free space a Finish needs. Every count and offset read from the
// collection is checked against its file before use.
#include "app/core/dictionary_header.h"
#include "app/core/signature.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::import {

// Why a chosen collection is refused: the message to show and the file it names.
struct CollectionRefusal {
    int message = 0;
    std::string path;
    std::string reason;  // for the trace
};

// The description of one collection's dictionary (_DEC).
struct _DEC {
    std::int32_t wordsInMemory = 0;  // L1 + L3 - L2 + 2
    std::array<std::int32_t, 6> limits{};
    std::int32_t twoByteBase = 0;    // L1 - L2 + 1
    std::int32_t threeByteBase = 0;  // L3 + two-byte base - L4 + 1
    std::uint16_t wordLength = 0;
};
_DEC MakeDec(const DictionaryHeader& header);

// What a personal collection's dictionary header holds after its fixed part
// and counts: three description texts (u16 length + bytes), then, each after
// 8 unused bytes, the data stamp and the coding stamp (8 bytes, 0-padded).
struct CollectionDescription {
    std::array<std::string, 3> texts;  // D1, D2, D3
    std::string dataStamp, codingStamp;
};
// Nothing when the header's counts or the description do not fit the bytes.
std::optional<CollectionDescription> ParseCollectionDescription(std::string_view headerBytes);
// A stamp as text: its bytes up to the first 0, and a text as the stamp it compares to.
std::string StampText(std::string_view stamp);
std::string StampOf(std::string_view text);

// What the page keeps of one chosen collection.
struct ChosenCollection {
    std::string keyFile;
    std::string folder;  // ends in '/'
    std::uint32_t books = 0;
    std::uint64_t size = 0;  // the last of the text data files' offsets
    DictionaryHeader header;
    CollectionDescription description;
    _DEC dec;
    std::string DataStamp() const { return StampText(description.dataStamp); }
};

inline constexpr std::uint32_t kAllBookInfSize = 16;

// The collection's name of data file n: folder + "add_F" + n.
std::string CollectionFile(const std::string& folder, unsigned n);

// Reads the head of the collection whose key file is keyFile: the book
// count from add_F1004 (which must hold whole 3 x 16-byte triples), that
// add_F1012 exists, and the dictionary header of add_F1044, whose coding
// stamp must be codingVersion (else message 123; without a version, the
// installed collection, neither stamp nor description is asked for). A header
// that does not fit its file, or limits that describe no dictionary, are
// refused (87).
std::optional<ChosenCollection> ReadCollectionHead(const std::string& keyFile, const std::string* codingVersion,
                                                   CollectionRefusal& refusal);

// One record of a key file (Add_CRCStruct).
struct Add_CRCStruct {
    signature::Signature signature{};
    std::uint16_t fileNumber = 0;
};
// The whole records of a key file's bytes; a shorter tail is left out.
std::vector<Add_CRCStruct> ParseKeyFile(const std::string& bytes);

// Checks one listed file against its record: folded as the collection maker
// signs it (the quick personal plan: chunks of 2,048 bytes read, 131,072
// skipped after each; the key file itself from byte 102 on). False when the
// file cannot be read or its signature differs.
bool CheckCollectionFile(const std::string& folder, const Add_CRCStruct& record);

// Checks every record of the key file in order; progress(doneBytes,
// totalBytes) after each record. The first failing record stops the check:
// its file is given back. Nothing when all passed.
std::optional<std::string> CheckKeyFile(const std::string& folder, const std::vector<Add_CRCStruct>& records,
                                        const std::function<void(std::uint64_t, std::uint64_t)>& progress = {});

// The three group files of the collection (Arabic, Farsi, English): the names
// of its personal groups, as many as the Arabic file counts. Files that
// cannot be read, or names past their file, give empty lists.
std::array<std::vector<std::string>, 3> ReadCollectionGroupNames(const std::string& folder);

// Appends a chosen collection's group names to the wizard's lists (one per
// language). A name equal to a personal group already listed (index
// firstPersonal on: the installed personal groups and those of collections
// chosen before) becomes "name_c" with the smallest c from 1 that is free.
void MergeGroupNames(std::array<std::vector<std::string>, 3>& lists, const std::array<std::vector<std::string>, 3>& names,
                     std::size_t firstPersonal);

// The group number of a chosen book once its collection's groups follow
// `groupsBefore` listed groups: library groups keep their number, the
// collection's own groups move behind the groups listed before them.
int ShiftedGroupNumber(int groupNo, int libraryGroups, int groupsBefore);

}  // namespace vlm::import
