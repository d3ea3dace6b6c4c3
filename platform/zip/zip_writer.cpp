/*
 * Wraps libzip for writing: CreateZip checks the target's folder and opens a new archive with
 * ZIP_CREATE | ZIP_TRUNCATE, and the ZipWriter owns that handle. ZipAdd and ZipAddFile queue
 * entries from copies of their bytes, and CloseZipZ writes them all at once; a writer destroyed
 * before closing discards its changes. Failures are kept by fail for Error().
 */
#include "platform/zip/zip_writer.h"

#include "platform/bounded_read.h"
#include "platform/zip/zip_entry.h"

#include <zip.h>

#include <QFileInfo>

#include <cstdlib>
#include <cstring>

namespace vlm {

namespace {

std::string archiveError(zip* archive) {
    return zip_strerror(archive);
}

}  // namespace

std::unique_ptr<ZipWriter> CreateZip(const std::string& path, std::string* error) {
    auto refuse = [&](std::string reason) -> std::unique_ptr<ZipWriter> {
        if (error)
            *error = path + ": " + reason;
        return nullptr;
    };
    const QFileInfo target(QString::fromStdString(path));
    if (path.empty() || target.isDir())
        return refuse("not a file name");
    // absolutePath gives the folder part, so a relative name is checked against the current
    // folder.
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return refuse("the folder does not exist");
    if (!folder.isWritable())
        return refuse("the folder cannot be written");
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        std::string reason = zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return refuse(reason);
    }
    return std::unique_ptr<ZipWriter>(new ZipWriter(archive, path));
}

ZipWriter::~ZipWriter() {
    if (m_archive)
        zip_discard(m_archive);
}

bool ZipWriter::fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

bool ZipWriter::ZipAdd(const std::string& entryName, std::string_view bytes) {
    if (!m_archive)
        return fail("the archive is closed");
    if (!IsSafeZipEntryName(entryName))
        return fail("unsafe entry name: " + entryName);
    // The source owns its copy: libzip reads it only when the archive is written.
    void* copy = nullptr;
    // Empty bytes stay a null pointer of length 0, and the last argument below lets libzip free
    // only a buffer that was allocated.
    if (!bytes.empty()) {
        copy = std::malloc(bytes.size());
        if (!copy)
            return fail("out of memory for " + entryName);
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    zip_source_t* source = zip_source_buffer(m_archive, copy, bytes.size(), copy ? 1 : 0);
    // Until zip_source_buffer succeeds the copy is freed here; once zip_file_add fails, freeing
    // the source frees the copy with it. A name already present makes zip_file_add fail, as no
    // overwrite flag is given.
    if (!source) {
        std::free(copy);
        return fail(archiveError(m_archive));
    }
    if (zip_file_add(m_archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return fail(entryName + ": " + archiveError(m_archive));
    }
    return true;
}

bool ZipWriter::ZipAddFile(const std::string& entryName, const std::string& sourcePath, std::uint64_t maxBytes) {
    std::string bytes;
    // Missing and Failed both break out to the common "cannot be read" refusal after the switch.
    switch (readFileBounded(sourcePath, maxBytes, bytes)) {
    case BoundedRead::Read: return ZipAdd(entryName, bytes);
    case BoundedRead::TooLarge: return fail(sourcePath + ": too large");
    case BoundedRead::Missing:
    case BoundedRead::Failed: break;
    }
    return fail(sourcePath + ": cannot be read");
}

bool ZipWriter::CloseZipZ() {
    if (!m_archive)
        return fail("the archive is closed");
    // Every outcome below sets m_archive to null, so the writer counts as closed afterwards even
    // when writing failed.
    zip* archive = m_archive;
    if (zip_get_num_entries(archive, 0) == 0) {
        // libzip would remove an existing file rather than write an empty archive.
        zip_discard(archive);
        m_archive = nullptr;
        return fail(m_path + ": the archive has no entry");
    }
    if (zip_close(archive) == 0) {
        m_archive = nullptr;
        return true;
    }
    // The reason is taken from the archive before zip_discard frees it.
    fail(m_path + ": " + archiveError(archive));
    zip_discard(archive);
    m_archive = nullptr;
    return false;
}

}  // namespace vlm
