# Writes the sample library in each interface language under OUT/<language>.
file(REMOVE_RECURSE ${OUT})
foreach(language arabic english farsi)
  execute_process(COMMAND ${BUILDER} ${OUT}/${language} --language ${language} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the ${language} test library failed")
  endif()
endforeach()
