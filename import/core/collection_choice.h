#pragma once
// The collection page's work without its window (CKarbarD2): the key files
// chosen so far, what was read of each collection, and how their books and
// groups enter the wizard state. The page shows what this decides.
#include "import/core/chosen_collection.h"
#include "import/core/collection_rebuild.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CKarbarData;

namespace vlm::import {

struct ChoiceSettings {
    std::string installedKeyFile;  // empty when no personal collection is installed
    std::string codingVersion, dataVersion;  // ini [version]
    int libraryGroups = 0;
};

class CollectionChoice {
public:
    explicit CollectionChoice(CKarbarData& state) : m_state(state) {}

    // A new showing of the page: nothing chosen, the group lists cut back to
    // the installed groups (installedGroups of them).
    void Reset(std::size_t installedGroups);

    // Takes the collection of keyFile: refused (message 103) when it is the
    // installed collection's or already chosen; else its head is read, its
    // key file checked (progress as in CheckKeyFile), its books appended to
    // the state's rows behind the earlier chosen ones and its groups merged.
    // The refusal, or nothing when the collection was taken.
    std::optional<CollectionRefusal> Choose(const std::string& keyFile, const ChoiceSettings& settings,
                                            const std::function<void(std::uint64_t, std::uint64_t)>& progress = {});

    // Finish needs a chosen first collection with books, all of the same data version.
    bool FinishAllowed() const { return !m_collections.empty() && m_collections.front().books > 0 && m_bSameDataVersion; }

    // The books to rebuild, per chosen collection (first only: the first collection).
    std::vector<std::vector<RebuildBookJob>> Jobs(bool firstOnly) const;
    // Adds the chosen books' sizes to the state's chosen size; once per set of
    // chosen collections, however often Next or Finish is pressed.
    std::uint64_t ChosenBooksSize();

    const std::vector<ChosenCollection>& Collections() const { return m_collections; }
    const std::vector<std::string>& KeyFiles() const { return m_saKeyFiles; }
    int m_nBooks = 0;
    int m_nCurrent = -1;
    bool m_bSameDataVersion = true;

private:
    CKarbarData& m_state;
    std::vector<std::string> m_saKeyFiles;
    std::vector<ChosenCollection> m_collections;
    std::size_t m_nInstalledGroups = 0;
    std::size_t m_nSizedCollections = 0;  // collections already in the chosen size
};

}  // namespace vlm::import
