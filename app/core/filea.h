#pragma once
// The program's one file class. Every data-file reader and writer goes through
// it. A failed read, write, seek, flush or resize asks the user whether to
// retry (the whole block again, from where it began); any other answer ends
// the program, so callers test only the result of Open: these either succeed
// or never return. TryWrite is the one exception: for bytes whose loss costs
// nothing, it asks nothing and answers false.
#include <cstdint>
#include <string>
#include <sys/types.h>

class CFileA {
public:
    // Open flags, with the values the program's callers pass.
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFileA() = default;
    virtual ~CFileA();
    CFileA(const CFileA&) = delete;
    CFileA& operator=(const CFileA&) = delete;

    // ask 0: a plain open that answers false without a question. Otherwise a
    // failure asks message 15 (create), 4 (optical disc), 16 (required) or 79.
    bool Open(const std::string& path, unsigned flags, int ask = 1, int required = 1);

    std::uint32_t Read(void* buffer, std::uint32_t count);
    // Reads at offset without moving the file position: one system call per
    // read for readers that probe a file (binary searches). Same retry policy.
    std::uint32_t ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count);
    void Write(const void* buffer, std::uint32_t count);
    // For bytes whose loss costs nothing (the step trace): a failed write asks
    // nothing, moves the position back to where the block began and answers
    // false with errno telling why.
    bool TryWrite(const void* buffer, std::uint32_t count);
    std::uint64_t Seek(std::int64_t offset, SeekPosition from);
    void Close();
    // Makes the written bytes durable (fsync) before the caller relies on
    // them, as the safe rewrite does; a failure asks like a write.
    void Flush();
    // Cuts or extends the file to length bytes; a failure asks like a write.
    void SetLength(std::uint64_t length);

    std::uint64_t GetLength() const;
    std::uint64_t GetPosition() const;
    std::uint64_t SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    const std::string& GetFilePath() const { return m_strFilePath; }
    // The file this thread opened last: the start-up names it when an
    // allocation fails while its contents are read.
    static std::string LastOpenedPath();
    bool IsOpen() const { return m_hFile >= 0; }
    // The system's handle, for mapping a range of the file (-1 when closed).
    int Descriptor() const { return m_hFile; }

    // The button code of the last retry question asked for this file.
    int m_nLastAnswer = 0;

protected:
    // The raw operations; tests override them to inject failures.
    virtual ssize_t RawRead(int fd, void* buffer, std::size_t count);
    virtual ssize_t RawReadAt(int fd, void* buffer, std::size_t count, off_t offset);
    virtual ssize_t RawWrite(int fd, const void* buffer, std::size_t count);
    virtual off_t RawSeek(int fd, off_t offset, int whence);
    virtual int RawFlush(int fd);

private:
    [[noreturn]] void InternalError(const char* line);

    int m_hFile = -1;
    std::string m_strFilePath;
};
