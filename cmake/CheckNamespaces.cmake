# cmake -DROOT=<source folder> -P CheckNamespaces.cmake
# A subsystem's code lives in its folder's namespace (vlm::nav for
# navigation/), so a name says where to find it. platform/ and app/ are the
# shared base in vlm, with a sub-namespace where one concern gathers
# (vlm::image, vlm::entry). Refused: a namespace of another folder, and a type
# of our own (class, struct, union, enum, `using X = ...;`) defined at global
# scope. Blocks that only declare names ahead (class X; struct Y;) are not
# definitions and may stand anywhere; an anonymous namespace keeps its types to
# its file. The .cpp of a global class may say `using namespace vlm::nav;`.
# platform/ and app/ may open any vlm::<concern> but a subsystem's namespace.
# With -DLIST=ON the global types are listed, allowed ones too.
cmake_minimum_required(VERSION 3.25)
set(base_folders platform app)
set(subsystem_folders text controls notes search reader frame navigation import options program)
# The tools and benchmarks, each in the namespace of its own.
set(tool_folders tools/builder tools/collection_maker bench)
set(folders ${base_folders} ${subsystem_folders} ${tool_folders})
set(namespace_of_navigation nav)
set(namespace_of_tools/builder builder)
set(namespace_of_tools/collection_maker maker)

# The namespaces of the subsystems, which the base folders leave alone.
set(subsystem_namespaces "")
foreach(folder IN LISTS subsystem_folders)
  if(DEFINED namespace_of_${folder})
    list(APPEND subsystem_namespaces "vlm::${namespace_of_${folder}}")
  else()
    list(APPEND subsystem_namespaces "vlm::${folder}")
  endif()
endforeach()

# The classes whose names the design gives, such as `CMainFrame`, stay global.
set(global_classes
    Acol BookTable BookTableKarbar CAddComm CAddGroup CAddToTre CAhCardSl
    CAhkTree CAllCont CAllControlsSheet CAqCardSl CAqRange CAqTree CBookData
    CBookTree CCardRang CCardsSel CCheckCrc CClient CCodEngin CColorComboBox
    CColorMenu CComStudy CComment CCondit CConfig1 CConfig2 CConfig3
    CConfig4 CConfig5 CConfig6 CContents CCustomCheck CCustomRadio CDelFont
    CDemoDoc CDemoView CDialogNw CDspFormt CEasyPlayer CEditSrch CEmerExit
    CEnTabCtrl CExplorer1 CExtract CFavorite CFehrestMolhaq CFileA CFileList
    CFishCtrl CGroup CHelpTip CHlpCont CImageButtonWithStyle CJump CKarbarD1
    CKarbarD2 CKarbarD3_1 CKarbarD3_2 CKarbarD3_3 CKarbarD3_3_1 CKarbarD4_1
    CKarbarD4_2 CKarbarData CListCtrlEx CListCtrlHd CMainFrame CMess CMolhaq
    CNStatus CNewEdit CPageA CPrintBlk CProg CProppnew CPsetup CPublicProg
    CRange1 CRegistrySettings CSTYLE CSaveRang CScope CSearch CSelEdit
    CSelFormt CSelsrch CShare CSimpLine CSimpview CSplitfrm CSrToTxt
    CSrchWin CStudy CSuToTxt CSubStudy CSubject CTafsir CTextline CToolDlg
    CTools CTreeBox CTrueColorToolBar CUxTheme CVol CWord Ccrc Clist
    CustomStatic Cvlm1App MenuGroupHeader MenuString OneRow SimulateCFileA
    SimulateULL StyleRun TableStructs WindowRecord _AllBookInf _BooksInf
    _Content _Memhold tags_mdb tags_txt)

# Blanks of the regular expressions below.
set(s "[ \t\n]")

# Echoes each global type definition of `text` as "name" into `out`.
function(global_types text out)
  # Strings, characters and comments out, in one left-to-right pass so that a
  # quote in a comment or a // in a string is read as what it is.
  string(REGEX REPLACE "\\\\\n" " " text "${text}")
  string(REGEX REPLACE
         "\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'|//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/"
         " " text "${text}")
  string(REGEX REPLACE "(^|\n)${s}*#[^\n]*" "\n" text "${text}")
  # A keyword inside a longer name (myclass, Qenum) is no keyword.
  string(REGEX REPLACE "[A-Za-z_0-9](class|struct|union|enum|namespace|using|extern)" "x" text "${text}")
  string(REGEX REPLACE "\\[\\[[^]]*\\]\\]" " " text "${text}")
  # Template heads out, so `template <class T> struct X {` reads `struct X {`.
  string(REGEX REPLACE "template${s}*<[^<>;{}]*(<[^<>;{}]*>[^<>;{}]*)*>" " " text "${text}")
  string(REGEX MATCHALL
         "namespace${s}*[A-Za-z_0-9:]*${s}*{|extern${s}*{|(class|struct|union|enum)${s}+[^][;{}()=\"]*{|using${s}+[A-Za-z_0-9]+${s}*=|[{}]"
         tokens "${text}")
  set(stack "")
  set(found "")
  foreach(token IN LISTS tokens)
    if(token STREQUAL "}")
      list(POP_BACK stack)
      continue()
    endif()
    # Global scope: nothing open but extern "C" blocks.
    set(open "${stack}")
    list(REMOVE_ITEM open extern)
    if(token MATCHES "^namespace${s}*{")
      list(APPEND stack anonymous)
    elseif(token MATCHES "^namespace")
      list(APPEND stack named)
    elseif(token MATCHES "^extern")
      list(APPEND stack extern)
    elseif(token STREQUAL "{")
      list(APPEND stack other)
    elseif(token MATCHES "^using${s}+([A-Za-z_0-9]+)")
      if(open STREQUAL "")
        list(APPEND found ${CMAKE_MATCH_1})
      endif()
    else()
      # `struct Outer::Inner {` defines a member of Outer, which stands elsewhere.
      if(open STREQUAL "" AND NOT token MATCHES "^[a-z]+${s}+([a-z]+${s}+)?[A-Za-z_0-9]+${s}*::"
         AND token MATCHES "^(enum${s}+(class|struct)|class|struct|union|enum)${s}+([A-Za-z_][A-Za-z_0-9]*)")
        list(APPEND found ${CMAKE_MATCH_3})
      endif()
      list(APPEND stack other)
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(faults "")
set(listed "")
foreach(folder IN LISTS folders)
  if(folder IN_LIST base_folders)
    set(expected "vlm")
  elseif(DEFINED namespace_of_${folder})
    set(expected "vlm::${namespace_of_${folder}}")
  else()
    set(expected "vlm::${folder}")
  endif()
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel ${ROOT} ${file})
    file(READ ${file} text)
    global_types("${text}" types)
    foreach(type IN LISTS types)
      if(LIST)
        list(APPEND listed "${rel} ${type}")
      elseif(NOT type IN_LIST global_classes)
        list(APPEND faults "${rel} defines ${type} at global scope: ${folder}/ is ${expected}")
      endif()
    endforeach()
    # Drop comments, then the blocks of forward declarations only.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REGEX REPLACE
           "namespace [a-z_:]+ {([ \t\n]*(class|struct|enum class|enum) [A-Za-z_0-9]+( : [A-Za-z_0-9:]+)?;)*[ \t\n]*}"
           "" text "${text}")
    string(REGEX MATCHALL "namespace vlm[a-z_:]* {" openings "${text}")
    foreach(opening IN LISTS openings)
      string(REGEX REPLACE "^namespace ([a-z_:]+) {$" "\\1" name "${opening}")
      set(subsystem "")
      foreach(other IN LISTS subsystem_namespaces)
        if(name STREQUAL other OR name MATCHES "^${other}::")
          set(subsystem "${other}")
        endif()
      endforeach()
      if(NOT (name STREQUAL expected OR name MATCHES "^${expected}::"))
        list(APPEND faults "${rel} opens ${name}: ${folder}/ is ${expected}")
      elseif(folder IN_LIST base_folders AND subsystem)
        list(APPEND faults "${rel} opens ${name}: ${folder}/ is vlm, ${subsystem} is a subsystem's")
      endif()
    endforeach()
  endforeach()
endforeach()

if(LIST)
  list(JOIN listed "\n" text)
  message("${text}")
endif()
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Namespaces that are not their folder's:\n  ${text}")
endif()
