# cmake -DROOT=<source folder> -P CheckNamespaces.cmake
# A subsystem's code lives in its folder's namespace (vlm::nav for
# navigation/), so a name says where to find it. platform/ and app/ are the
# shared base in vlm, with a sub-namespace where one concern gathers
# (vlm::image, vlm::entry). Blocks that only declare names of another
# namespace ahead (class X; struct Y;) are not definitions and may stand
# anywhere; the classes named after the original's windows (CMainFrame,
# CSearch) stay at global scope.
cmake_minimum_required(VERSION 3.25)
set(folders text controls notes search reader frame navigation import options program)
set(namespace_of_navigation nav)

set(faults "")
foreach(folder IN LISTS folders)
  if(DEFINED namespace_of_${folder})
    set(expected "vlm::${namespace_of_${folder}}")
  else()
    set(expected "vlm::${folder}")
  endif()
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel ${ROOT} ${file})
    file(READ ${file} text)
    # Drop comments, then the blocks of forward declarations only.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE
           "namespace [a-z_:]+ {([ \t\n]*(class|struct|enum class|enum) [A-Za-z_0-9]+( : [A-Za-z_0-9:]+)?;)*[ \t\n]*}"
           "" text "${text}")
    string(REGEX MATCHALL "namespace vlm[a-z_:]* {" openings "${text}")
    foreach(opening IN LISTS openings)
      string(REGEX REPLACE "^namespace ([a-z_:]+) {$" "\\1" name "${opening}")
      if(NOT (name STREQUAL expected OR name MATCHES "^${expected}::"))
        list(APPEND faults "${rel} opens ${name}: ${folder}/ is ${expected}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Namespaces that are not their folder's:\n  ${text}")
endif()
