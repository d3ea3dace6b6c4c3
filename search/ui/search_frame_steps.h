#pragma once
// The main frame's creation steps that read the search's data: "Reading
// Dictionary" opens the word files of the library and of the personal
// collection (with the substitution table and the archive), "Reading Archive"
// drops archive records whose file is gone and deletes result files the
// archive does not list. The frame cannot know the search's types, so the
// program installs these before it creates the frame.
namespace vlm::search {
class MainFrameWords;
}
class CMainFrame;

void installSearchFrameSteps();

// The word data the frame opened; null before its "Reading Dictionary".
vlm::search::MainFrameWords* frameWords(CMainFrame& frame);
