#pragma once
// The user's own files (read-write data-file entries 84-115) and the
// backup-and-write-state protocol that rewrites them.
#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

struct WorkFolders;

class UserFiles {
public:
    virtual ~UserFiles() = default;

    // The path of data-file entry n, empty when there is none.
    virtual std::string Path(int entry) const = 0;
    virtual const WorkFolders& Folders() const = 0;
    // The data version the user's files are stamped with.
    virtual const std::string& MergeVersion() const = 0;

    // False, after a message naming the file, when no whole backup could be
    // made: the rewrite must not start then.
    virtual bool Backup(const std::string& path) = 0;
    virtual void SetWriteStates(const std::vector<int>& entries, bool writing) = 0;
    // Backup, write-state byte set, write, byte cleared; false when the file
    // was left as it was.
    virtual bool SafeWrite(int entry, const std::string& bytes) = 0;
    // False, after the message, when the folder's file system has not the room.
    virtual bool CheckFreeSpace(std::uint64_t required, const std::string& folder) = 0;

    // While the program closes, a file that cannot be written is not named
    // in a message of its own: one message names them all at the end.
    virtual void CollectWriteFailures() = 0;
    virtual void ReportWriteFailures() = 0;
};

}  // namespace vlm
