/*
 * Reads and writes the tree node file and the tree state file as flat little-endian i32 records.
 * ReadTreeNodes checks every count and length against the bytes still left before it copies
 * anything. It collects nodes into a local vector and hands them over only after the whole file is
 * consumed and TreeNodesConsistent accepts their pre-order levels. WriteTreeNodes cuts or pads
 * each key to the fixed key length, giving the layout the reader expects. ReadTreeState takes the
 * focused row and a counted list of selected rows, then reads every remaining i32 as an expanded
 * row; WriteTreeState writes them in that same order.
 */
#include "app/core/tree_file.h"

#include "platform/le_bytes.h"

namespace vlm {

namespace {
// The unsigned little-endian word is reinterpreted as signed, so a stored 0xFFFFFFFF reads as -1.
// Each caller checks beforehand that four bytes lie at the offset.
std::int32_t readI32(const std::string& b, std::size_t at) { return static_cast<std::int32_t>(vlm::LeReader(b, at).u32()); }
void appendI32(std::string& b, std::int32_t v) { vlm::appendU32(b, static_cast<std::uint32_t>(v)); }
}  // namespace

bool TreeNodesConsistent(const std::vector<_Memhold>& nodes, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::int32_t level = nodes[i].level;
        // Nodes are checked in order, so the first failing node names the error. An empty vector
        // passes.
        if (i == 0 && level != 1) return fail("the first node is not at level 1");
        if (level < 1) return fail("node " + std::to_string(i) + " has level " + std::to_string(level));
        // For example, levels 1,2,3,2 pass, but 1,3 fails at node 1 because 3 > 1 + 1.
        if (i > 0 && level > nodes[i - 1].level + 1)
            return fail("node " + std::to_string(i) + " is more than one level below the node before it");
    }
    return true;
}

std::optional<DamagedFile> ReadTreeNodes(const std::string& bytes, int keyLength, std::vector<_Memhold>& nodes,
                                         const std::string& file) {
    const auto refuse = [&file](std::string why) { return DamagedFile{file, std::move(why)}; };
    // Cleared first, so a refused file leaves the caller with no nodes rather than stale ones.
    nodes.clear();
    const std::size_t size = bytes.size();
    // An empty file is not damage: it reads as a tree with no nodes.
    if (size == 0) return std::nullopt;
    if (keyLength < 0 || size < 4) return refuse("the file is shorter than its node count");
    const std::int32_t count = readI32(bytes, 0);
    // Each node needs at least the key plus level, kind and text length. With a key length of 29
    // that is 41 bytes.
    const std::size_t fixed = static_cast<std::size_t>(keyLength) + 12;
    // The product is taken in 64 bits so a huge count cannot overflow. Counts that could not fit
    // even with empty texts are refused before reserve allocates.
    if (count < 0 || static_cast<std::uint64_t>(count) * fixed > size - 4)
        return refuse("the node count " + std::to_string(count) + " does not fit the file");
    std::vector<_Memhold> read;
    read.reserve(static_cast<std::size_t>(count));
    std::size_t at = 4;
    for (std::int32_t i = 0; i < count; ++i) {
        if (size - at < fixed) return refuse("node " + std::to_string(i) + " is cut off");
        _Memhold node;
        std::string key = bytes.substr(at, static_cast<std::size_t>(keyLength));
        while (!key.empty() && key.back() == '\0') key.pop_back();
        node.key = std::move(key);
        at += static_cast<std::size_t>(keyLength);
        node.level = readI32(bytes, at);
        node.kind = readI32(bytes, at + 4);
        const std::int32_t length = readI32(bytes, at + 8);
        at += 12;
        // The length is checked against the bytes left after the fixed part, so substr never runs
        // past the end.
        if (length < 0 || static_cast<std::size_t>(length) > size - at)
            return refuse("the text length " + std::to_string(length) + " of node " + std::to_string(i) +
                          " does not fit the file");
        node.text = bytes.substr(at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
        read.push_back(std::move(node));
    }
    // Leftover bytes after the counted nodes make the file damaged.
    if (at != size) return refuse("the file goes on after its last node");
    std::string why;
    if (!TreeNodesConsistent(read, &why)) return refuse(std::move(why));
    // The caller's vector receives the nodes only once every check has passed.
    nodes = std::move(read);
    return std::nullopt;
}

std::string WriteTreeNodes(const std::vector<_Memhold>& nodes, int keyLength) {
    std::string out;
    appendI32(out, static_cast<std::int32_t>(nodes.size()));
    for (const _Memhold& node : nodes) {
        // Longer keys are cut to keyLength and shorter ones padded with zero bytes, so every
        // node's fixed part has the same size.
        std::string key = node.key.substr(0, static_cast<std::size_t>(keyLength));
        key.resize(static_cast<std::size_t>(keyLength), '\0');
        out += key;
        appendI32(out, node.level);
        appendI32(out, node.kind);
        appendI32(out, static_cast<std::int32_t>(node.text.size()));
        out += node.text;
    }
    return out;
}

std::optional<DamagedFile> ReadTreeState(const std::string& bytes, TreeState& state, const std::string& file) {
    state = TreeState{};
    const std::size_t size = bytes.size();
    // An empty state file reads as the default state.
    if (size == 0) return std::nullopt;
    // The 8-byte head holds the focused row and the selection count, and every row is 4 bytes.
    if (size < 8 || size % 4 != 0)
        return DamagedFile{file, "the file size " + std::to_string(size) + " is not a whole number of rows"};
    const std::int32_t focused = readI32(bytes, 0);
    const std::int32_t n = readI32(bytes, 4);
    // The selected rows must fit after the 8-byte head. For example, 16 bytes allow n up to 2;
    // with n = 1, the last 4 bytes become one expanded row.
    if (n < 0 || static_cast<std::uint64_t>(n) * 4 > size - 8)
        return DamagedFile{file, "the selection count " + std::to_string(n) + " does not fit the file"};
    state.focusedRow = focused;
    std::size_t at = 8;
    for (std::int32_t i = 0; i < n; ++i, at += 4) state.selectedRows.push_back(readI32(bytes, at));
    for (; at < size; at += 4) state.expandedRows.push_back(readI32(bytes, at));
    return std::nullopt;
}

std::string WriteTreeState(const TreeState& state) {
    std::string out;
    appendI32(out, state.focusedRow);
    appendI32(out, static_cast<std::int32_t>(state.selectedRows.size()));
    for (std::int32_t r : state.selectedRows) appendI32(out, r);
    // Expanded rows carry no count, so the reader finds their end at the end of the file.
    for (std::int32_t r : state.expandedRows) appendI32(out, r);
    return out;
}

}  // namespace vlm
