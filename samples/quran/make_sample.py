#!/usr/bin/env python3
"""Derives quran.txt from the npm package quran-json 3.1.2 (CC-BY-SA 4.0).

Run once by hand with the unpacked package folder as argument; the library
builder only reads the result. The Uthmani text is reduced to characters of
Windows code page 1256 (the sample library's code table):
  alef wasla -> alef; alef + hamza above/below -> alef with hamza; alef + maddah -> alef with madda;
  small high dotless head of khah -> sukun; the superscript alef, the small
  letters and the Quranic annotation signs are left out; a thin space becomes a blank.
"""
import json
import sys

DROP = {0x670, 0x653, 0x654, 0x655, 0x656, 0x657, 0x65C, 0x65E} | set(range(0x6D6, 0x6EE)) - {0x6E1}


def simplify(text):
    out = []
    for ch in text:
        c = ord(ch)
        if c == 0x671:
            out.append('\u0627')
        elif c == 0x6E1:
            out.append('\u0652')
        elif c == 0x2009:
            out.append(' ')
        elif c in (0x654, 0x655, 0x653) and out and out[-1] == '\u0627':
            out[-1] = {0x654: '\u0623', 0x655: '\u0625', 0x653: '\u0622'}[c]
        elif c in DROP:
            continue
        else:
            out.append(ch)
    s = ''.join(out)
    s.encode('cp1256')
    return ' '.join(s.split())


def main(folder):
    chapters = json.load(open(folder + '/dist/quran_en.json', encoding='utf-8'))
    with open('quran.txt', 'w', encoding='utf-8', newline='\n') as f:
        f.write('# chapter<TAB>verse<TAB>Arabic text<TAB>English translation; chapter lines: chapter<TAB>0<TAB>name<TAB>English name\n')
        for ch in chapters:
            f.write('%d\t0\t%s\t%s\n' % (ch['id'], simplify(ch['name']), ch['translation']))
            for v in ch['verses']:
                en = ' '.join(v['translation'].split())
                en.encode('cp1256')
                f.write('%d\t%d\t%s\t%s\n' % (ch['id'], v['id'], simplify(v['text']), en))


if __name__ == '__main__':
    main(sys.argv[1])
