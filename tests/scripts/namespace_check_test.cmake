# cmake -DCHECK=<CheckNamespaces.cmake> -DWORK=<scratch folder> -P namespace_check_test.cmake
# The namespace check run on a small tree: the types at global scope of a
# subsystem folder are refused by name; declarations ahead, the classes kept
# global, namespaced, file-local and function-local types pass.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/navigation/ui)

file(WRITE ${WORK}/navigation/ui/stray_types.h [=[
#pragma once
#include <QWidget>

struct StrayRecord {
    int a = 0;
};

class StrayWindow : public QWidget {
    Q_OBJECT
};

template <typename T, typename U = std::vector<T>>
class StrayTemplate final : public Base<T> {};

enum class StrayKind : int { First };

union StrayUnion { int a; float b; };

using StrayAlias = std::function<int(int)>;
]=])

file(WRITE ${WORK}/navigation/ui/kept_types.h [=[
#pragma once
// struct Commented {};
/* class Blocked {
}; */
class ForwardOnly;
struct ForwardStruct;
namespace vlm::frame {
class LinkAhead;
}

class CMainFrame : public QWidget {
    struct Nested {};
    const char* m_text = "struct Quoted {";
    char m_brace = '{';
};

struct CMainFrame::Inner {};

namespace vlm::nav {
struct Placed {};
using PlacedAlias = int;
}  // namespace vlm::nav

namespace {
struct FileLocal {};
}  // namespace

inline int f() {
    struct Local {};
    return 0;
}
]=])

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with global types:\n${out}")
endif()
set(faults "")
foreach(name StrayRecord StrayWindow StrayTemplate StrayKind StrayUnion StrayAlias)
  if(NOT out MATCHES "navigation/ui/stray_types.h defines ${name} at global scope")
    list(APPEND faults "${name} not refused")
  endif()
endforeach()
foreach(name Commented Blocked ForwardOnly ForwardStruct LinkAhead CMainFrame Nested Quoted Inner Placed PlacedAlias
             FileLocal Local)
  if(out MATCHES "defines ${name} ")
    list(APPEND faults "${name} refused")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${text}\nThe check said:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
