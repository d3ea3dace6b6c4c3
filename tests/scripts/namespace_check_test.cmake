# cmake -DCHECK=<CheckNamespaces.cmake> -DWORK=<scratch folder> -P namespace_check_test.cmake
# The namespace check run on a small tree: the types at global scope of a
# subsystem folder, of app/, of platform/ and of the tools and benchmarks are
# refused by name, and so is a subsystem's namespace opened in app/; declarations ahead, the classes kept
# global, namespaced, file-local and function-local types pass.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/navigation/ui ${WORK}/app/core ${WORK}/platform ${WORK}/tools/builder ${WORK}/bench)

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

file(WRITE ${WORK}/app/core/stray.h [=[
#pragma once
struct Stray {};
]=])

file(WRITE ${WORK}/platform/stray.h [=[
#pragma once
struct Stray {};
]=])

file(WRITE ${WORK}/tools/builder/stray.h [=[
#pragma once
struct Stray {};
namespace vlm::builder {
struct Placed {};
}
]=])

file(WRITE ${WORK}/bench/opens_other.h [=[
#pragma once
namespace vlm::nav {
struct Borrowed {};
}
]=])

file(WRITE ${WORK}/app/core/opens_subsystem.h [=[
#pragma once
namespace vlm::nav {
struct Borrowed {};
}
]=])

file(WRITE ${WORK}/app/core/kept_types.h [=[
#pragma once
class CShare {};
namespace vlm {
struct BaseRecord {};
}
namespace vlm::entry {
struct Concern {};
}
]=])

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with global types:\n${out}")
endif()
set(faults "")
foreach(refusal "navigation/ui/stray_types.h defines StrayRecord at global scope"
                "navigation/ui/stray_types.h defines StrayWindow at global scope"
                "navigation/ui/stray_types.h defines StrayTemplate at global scope"
                "navigation/ui/stray_types.h defines StrayKind at global scope"
                "navigation/ui/stray_types.h defines StrayUnion at global scope"
                "navigation/ui/stray_types.h defines StrayAlias at global scope"
                "app/core/stray.h defines Stray at global scope: app/ is vlm"
                "platform/stray.h defines Stray at global scope: platform/ is vlm"
                "tools/builder/stray.h defines Stray at global scope: tools/builder/ is vlm::builder"
                "bench/opens_other.h opens vlm::nav: bench/ is vlm::bench"
                "app/core/opens_subsystem.h opens vlm::nav: app/ is vlm, vlm::nav is a subsystem's")
  string(FIND "${out}" "${refusal}" at)
  if(at EQUAL -1)
    list(APPEND faults "not refused: ${refusal}")
  endif()
endforeach()
foreach(name Commented Blocked ForwardOnly ForwardStruct LinkAhead CMainFrame Nested Quoted Inner Placed PlacedAlias
             FileLocal Local CShare BaseRecord Concern)
  if(out MATCHES "defines ${name} ")
    list(APPEND faults "${name} refused")
  endif()
endforeach()
if(out MATCHES "kept_types.h")
  list(APPEND faults "a file of kept types refused")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${text}\nThe check said:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
