# cmake -DPROBE=FILE -P CheckNoWidgets.cmake: fails when FILE needs Qt Widgets or Qt Gui.
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PROBE}
  RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library ${resolved} ${unresolved})
  if(library MATCHES "libQt[0-9]*(Widgets|Gui)")
    message(FATAL_ERROR "${PROBE} needs ${library}: the program core must not reach widgets")
  endif()
endforeach()
message(STATUS "${PROBE}: no Qt Widgets or Qt Gui")
