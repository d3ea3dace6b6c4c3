#!/usr/bin/env python3
"""Writes the small Jet 4 (Access 2000) book lists the import tests read.

No package of the registries writes MDB files, so this writes the few page
kinds a reader needs: the database page (its RC4-scrambled block), the
catalogue table MSysObjects, one table definition per table with its columns
and logical indexes, the usage-map rows and data pages with the records.
There are no index pages: the reader sorts by the index's key columns.
Text is stored as plain UCS-2. Check the output with mdb-tables and
mdb-export before a test relies on it. Run once; the .mdb files are kept.
damaged.mdb is three_books.mdb with a few bytes changed, on which libmdb
itself reads through a null pointer; it is kept as it is, not made here.
"""
import os
import struct
import sys

PAGE = 4096
BOOL, INT, LONG, TEXT, OLE, MEMO = 1, 3, 4, 10, 11, 12
FIXED_SIZE = {BOOL: 0, INT: 2, LONG: 4}


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for b in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def ucs2(text):
    return text.encode("utf-16-le")


def header_page():
    page = bytearray(PAGE)
    page[0:4] = b"\x00\x01\x00\x00"
    page[4:19] = b"Standard Jet DB"
    page[0x14] = 1  # Jet 4
    clear = bytearray(128)
    # The key field at 0x3E (0x26 into the block) holds the database key
    # xor 0xE15E01B9 in older readers; 0 after the scramble means no page
    # encryption for both kinds of reader.
    page[0x18:0x18 + 128] = rc4(struct.pack("<I", 0x6B39DAC7), bytes(clear))
    return page


def encode_row(columns, values):
    """One Jet 4 row: column count, fixed part, variable part, offsets, null mask."""
    n = len(columns)
    fixed = bytearray()
    var_parts = []
    nulls = [0] * ((n + 7) // 8)
    for (name, ctype, _), value in zip(columns, values):
        num = columns.index((name, ctype, _))
        present = value is not None
        if ctype == BOOL:
            present = bool(value)  # a Boolean's value is its null-mask bit
        elif ctype in (INT, LONG):
            fixed += struct.pack("<h" if ctype == INT else "<i", value if value is not None else 0)
        elif ctype == TEXT:
            var_parts.append(ucs2(value) if value is not None else b"")
        elif ctype in (MEMO, OLE):
            if value is None:
                var_parts.append(b"")
            else:
                data = ucs2(value)
                var_parts.append(struct.pack("<III", len(data) | 0x80000000, 0, 0) + data)
        if present:
            nulls[num // 8] |= 1 << (num % 8)
    row = bytearray(struct.pack("<H", n)) + fixed
    offsets = []
    for part in var_parts:
        offsets.append(len(row))
        row += part
    eod = len(row)
    # Offsets from the end backwards: eod, last ... first, then the count.
    for off in [eod] + offsets[::-1]:
        row += struct.pack("<H", off)
    row += struct.pack("<H", len(var_parts))
    row += bytes(nulls)
    return bytes(row)


def data_page(tdef_page, rows):
    page = bytearray(PAGE)
    page[0] = 1
    page[1] = 1
    struct.pack_into("<I", page, 4, tdef_page)
    struct.pack_into("<H", page, 12, len(rows))
    end = PAGE
    for i, row in enumerate(rows):
        start = end - len(row)
        assert start > 14 + 2 * len(rows), "rows do not fit one page"
        page[start:end] = row
        struct.pack_into("<H", page, 14 + 2 * i, start)
        end = start
    struct.pack_into("<H", page, 2, end - (14 + 2 * len(rows)))
    return page


def usage_map(pages):
    bitmap = bytearray(64)
    for p in pages:
        bitmap[p // 8] |= 1 << (p % 8)
    return b"\x00" + struct.pack("<I", 0) + bytes(bitmap)


def tdef_page(columns, indexes, num_rows, used_map, free_map, system):
    """columns: (name, type, text length); indexes: (name, [column numbers], primary)."""
    body = bytearray()
    var_count = sum(1 for _, t, _ in columns if t in (TEXT, MEMO, OLE))
    body += struct.pack("<I", 0)  # tdef_len, set below
    body += struct.pack("<I", 1625)
    body += struct.pack("<I", num_rows)
    body += struct.pack("<I", 0) + b"\x00" * 4 + struct.pack("<I", 0) + b"\x00" * 8
    body += bytes([0x53 if system else 0x4E])
    body += struct.pack("<HHH", len(columns), var_count, len(columns))
    body += struct.pack("<II", len(indexes), len(indexes))
    body += struct.pack("<II", used_map, free_map)
    assert len(body) + 8 == 63
    for _ in indexes:
        body += struct.pack("<III", num_rows, num_rows, 0)
    fixed_offset = 0
    var_number = 0
    for number, (name, ctype, length) in enumerate(columns):
        is_var = ctype in (TEXT, MEMO, OLE)
        flags = 0x02 | (0 if is_var else 0x01)
        size = 2 * length if ctype == TEXT else FIXED_SIZE.get(ctype, 0)
        body += bytes([ctype]) + struct.pack("<I", 1625)
        body += struct.pack("<HHH", number, var_number if is_var else 0, number)
        body += struct.pack("<HH", 0x409 if is_var else 0, 0)
        body += bytes([flags, 0]) + struct.pack("<I", 0)
        body += struct.pack("<HH", 0 if is_var else fixed_offset, size)
        if is_var:
            var_number += 1
        else:
            fixed_offset += FIXED_SIZE[ctype]
    for name, _, _ in columns:
        body += struct.pack("<H", len(ucs2(name))) + ucs2(name)
    for _, keys, _ in indexes:
        body += struct.pack("<I", 1923)
        for k in range(10):
            body += struct.pack("<HB", keys[k], 1) if k < len(keys) else struct.pack("<HB", 0xFFFF, 0)
        body += struct.pack("<III", 0, 0, 0) + bytes([0x80, 0]) + struct.pack("<I", 0)
    for number, (_, _, primary) in enumerate(indexes):
        body += struct.pack("<III", 1625, number, number)
        body += bytes([0]) + struct.pack("<iI", -1, 0) + bytes([0, 0, 1 if primary else 0]) + struct.pack("<I", 0)
    for name, _, _ in indexes:
        body += struct.pack("<H", len(ucs2(name))) + ucs2(name)
    body += struct.pack("<H", 0xFFFF)
    struct.pack_into("<I", body, 0, len(body) + 8)
    page = bytearray(PAGE)
    page[0] = 2
    page[1] = 1
    page[8:8 + len(body)] = body
    struct.pack_into("<H", page, 2, PAGE - 8 - len(body) - 8)
    return page


MSYS_COLUMNS = [("Id", LONG, 0), ("ParentId", LONG, 0), ("Name", TEXT, 255), ("Type", INT, 0), ("Flags", LONG, 0),
                 ("LvProp", OLE, 0)]

# Fixed columns first so each row's fixed part is in column order.
BOOK_COLUMNS = [
    ("ShomareKetab", LONG, 0), ("NameKetab", TEXT, 255), ("NameMoalef", TEXT, 255), ("Joz", TEXT, 50),
    ("SaleVafat", TEXT, 50), ("GroupNo", LONG, 0), ("MakhtutNo", BOOL, 0), ("Tahqiq", TEXT, 255),
    ("NobateChap", TEXT, 50), ("SaleChap", TEXT, 50), ("Chap", TEXT, 255), ("Nasher", TEXT, 255),
    ("Shabek", TEXT, 50), ("Molahezat", MEMO, 0), ("Molaf", TEXT, 255), ("ZabanNo", INT, 0),
    ("RealPageNo", BOOL, 0), ("SourceFile", TEXT, 255), ("Extra", TEXT, 50),
]


def write_mdb(path, table_name, columns, records, index_names):
    """Pages: 0 header, 1 spare, 2 MSysObjects definition, 3 catalogue data,
    4 usage maps, 5 book table definition, 6.. book data."""
    book_pages = []
    book_rows = [encode_row(columns, r) for r in records]
    chunk = []
    used = 0
    for row in book_rows:
        if used + len(row) + 2 > PAGE - 40 and chunk:
            book_pages.append(chunk)
            chunk, used = [], 0
        chunk.append(row)
        used += len(row) + 2
    if chunk:
        book_pages.append(chunk)
    first_data = 6
    data_numbers = [first_data + i for i in range(len(book_pages))]

    catalogue = [(2, 0, "MSysObjects", 1, 0x80000002 - (1 << 32), None)]
    if table_name:
        catalogue.append((5, 0, table_name, 1, 0, None))
    msys_rows = [encode_row(MSYS_COLUMNS, list(c)) for c in catalogue]

    maps = [usage_map([3]), usage_map([]), usage_map(data_numbers), usage_map([])]
    pages = [header_page(), bytearray(PAGE)]
    pages.append(tdef_page(MSYS_COLUMNS, [], len(msys_rows), (4 << 8) | 0, (4 << 8) | 1, True))
    pages.append(data_page(2, msys_rows))
    pages.append(data_page(0, maps))
    indexes = [(name, [0], True) for name in index_names]
    pages.append(tdef_page(columns, indexes, len(records), (4 << 8) | 2, (4 << 8) | 3, False))
    for chunk in book_pages:
        pages.append(data_page(5, chunk))
    with open(path, "wb") as out:
        for p in pages:
            out.write(bytes(p))


def book(number, title, author, molaf, group, language=1, joz="1", manuscript=False, notes=None):
    return [number, title, author, joz, "1380", group, manuscript, "", "1", "1990", "", "", "", notes,
            molaf, language, True, "", None]


def main(folder):
    # Three records out of key order; the second one's text file is missing.
    write_mdb(os.path.join(folder, "three_books.mdb"), "bookslist", BOOK_COLUMNS, [
        book(30, "كتاب الثالث", "مؤلف", "third.txt", 2, notes="ملاحظة طويلة"),
        book(10, "كتاب الأول", "مؤلف", "first.txt", 1, manuscript=True),
        book(20, "كتاب الثاني", "مؤلف", "missing.txt", 1),
    ], ["0asli"])
    # Group numbers beyond the known groups, a language out of range, a NULL
    # Integer and a group number below 1.
    write_mdb(os.path.join(folder, "odd_values.mdb"), "bookslist", BOOK_COLUMNS, [
        book(1, "Book A", "Author", "first.txt", 57),
        book(2, "Book B", "Author", "second.txt", 53, language=9),
        book(3, "Book C", "Author", "third.txt", 57, language=None),
        book(4, "Book D", "Author", "fourth.txt", 0),
    ], ["0asli"])
    write_mdb(os.path.join(folder, "no_index.mdb"), "bookslist", BOOK_COLUMNS,
              [book(1, "Book A", "Author", "first.txt", 1)], ["other"])
    write_mdb(os.path.join(folder, "no_table.mdb"), "otherlist", BOOK_COLUMNS,
              [book(1, "Book A", "Author", "first.txt", 1)], ["0asli"])
    write_mdb(os.path.join(folder, "empty.mdb"), "bookslist", BOOK_COLUMNS, [], ["0asli"])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
