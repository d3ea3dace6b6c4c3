/*
 * Wraps libzip for reading: OpenZip opens the archive read-only with a consistency check and hands
 * the handle to a ZipReader, which owns it until CloseZipU or destruction. GetZipItem describes
 * one entry from its directory record, FindItem scans those descriptions by name, and UnzipItem
 * reads one entry whole and checks it against that description. Each failure after opening goes
 * through fail, which keeps the reason for Error() and returns false.
 */
#include "platform/zip/zip_reader.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>

namespace vlm {

std::unique_ptr<ZipReader> OpenZip(const std::string& path, std::string* error) {
    auto refuse = [&](std::string reason) -> std::unique_ptr<ZipReader> {
        if (error)
            *error = path + ": " + reason;
        return nullptr;
    };
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        std::string reason = zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return refuse(reason);
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count is a libzip error; the upper bound also keeps the count within the int
    // stored in m_count.
    if (count < 0 || count > ZipReader::kMaxEntries) {
        zip_discard(archive);
        return refuse("too many entries");
    }
    return std::unique_ptr<ZipReader>(new ZipReader(archive, path, static_cast<int>(count)));
}

ZipReader::~ZipReader() {
    CloseZipU();
}

// May be called more than once: with the handle null and the count zero, every later GetZipItem or
// UnzipItem refuses with "no entry" and FindItem gives -1.
void ZipReader::CloseZipU() {
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
    m_count = 0;
}

bool ZipReader::fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

bool ZipReader::GetZipItem(int index, ZipEntryInfo& entry) {
    if (!m_archive || index < 0 || index >= m_count)
        return fail("no entry " + std::to_string(index));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        return fail(zip_strerror(m_archive));
    const zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
    // Name, both sizes and the check sum must be valid, because UnzipItem sizes its buffer and
    // verifies the data from them; a missing time only gives 0.
    if ((st.valid & needed) != needed || !st.name)
        return fail("entry " + std::to_string(index) + " is not described whole");
    entry.index = index;
    entry.name = st.name;
    entry.uncompressedSize = st.size;
    entry.compressedSize = st.comp_size;
    entry.crc = st.crc;
    entry.modified = (st.valid & ZIP_STAT_MTIME) ? static_cast<std::int64_t>(st.mtime) : 0;
    return true;
}

int ZipReader::FindItem(std::string_view name) {
    ZipEntryInfo entry;
    // An entry that cannot be described is skipped and the search goes on.
    for (int i = 0; i < m_count; ++i)
        if (GetZipItem(i, entry) && SameZipEntryName(entry.name, name))
            return i;
    return -1;
}

bool ZipReader::UnzipItem(int index, std::vector<char>& out, std::uint64_t maxBytes) {
    out.clear();
    ZipEntryInfo entry;
    if (!GetZipItem(index, entry))
        return false;
    if (entry.uncompressedSize > maxBytes)
        return fail(entry.name + ": " + std::to_string(entry.uncompressedSize) + " bytes, more than " +
                    std::to_string(maxBytes));
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &st);
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return fail(entry.name + ": encrypted");
    zip_file_t* file = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return fail(entry.name + ": " + zip_strerror(m_archive));
    // The buffer has the stated size, already bounded by maxBytes, so reads never write past it;
    // an empty entry skips the read loop.
    std::vector<char> bytes(static_cast<std::size_t>(entry.uncompressedSize));
    std::uint64_t got = 0;
    bool ok = true;
    std::string reason;
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            ok = false;
            reason = zip_file_strerror(file);
            break;
        }
        // A read of 0 ends the data early; the size check below turns that into a refusal.
        if (n == 0)
            break;
        got += static_cast<std::uint64_t>(n);
    }
    if (ok && got != bytes.size()) {
        ok = false;
        reason = "shorter than its directory says";
    }
    if (ok) {
        // One byte more must find the end: data longer than stated are refused.
        char extra = 0;
        const zip_int64_t n = zip_fread(file, &extra, 1);
        if (n != 0) {
            ok = false;
            reason = n < 0 ? zip_file_strerror(file) : "longer than its directory says";
        }
    }
    zip_fclose(file);
    if (!ok)
        return fail(entry.name + ": " + reason);
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // crc32 takes its length as uInt, so the data go in pieces of at most 1 << 30 bytes; a 3
        // GiB entry takes three calls.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), chunk);
        done += chunk;
    }
    if (static_cast<std::uint32_t>(crc) != entry.crc)
        return fail(entry.name + ": check sum does not match");
    out = std::move(bytes);
    return true;
}

}  // namespace vlm
