#pragma once
// The help set of the library, compiled from resources/help/<lang>/help.txt:
// per language the topic tree (entries 27-29, Arabic, English, Farsi), the
// HTML help text (30-32) and the plain help text (33-35); one context-help
// index for the three (36).
//
// Source lines ('#' lines skipped):
//   topic LEVEL ID TITLE   a tree node naming topic ID (a number), its HTML
//                          body on the lines that follow
//   folder LEVEL TITLE     a tree node without a topic; the first line is
//                          the root, at level 1
//   context KEY            a context-help passage ("%05d%05d" of window and
//                          control id), its HTML body on the lines that follow
// The HTML help text is the head, then every topic and passage in source
// order, each starting with its own "<a name=...>" anchor.
#include "tools/builder/code_page.h"

#include <string>
#include <vector>

namespace vlm::builder {

struct HelpSet {
    std::string tree;   // node file, keys of 42 characters
    std::string html;   // program code
    std::string plain;  // program code
};

struct HelpContextEntry {
    std::string key;
    int start = 0, end = 0;  // in the HTML help text
};

// One language's help set and its context passages in source order; throws
// std::runtime_error naming the line of a malformed source.
HelpSet compileHelpSource(const std::string& path, const CodeTableArray& table, bool rightToLeft,
                          std::vector<HelpContextEntry>* contexts);

// Writes entries 27-36 of the library in folder.
void writeHelpFiles(const std::string& folder, const std::string& resourcesDir);

}  // namespace vlm::builder
