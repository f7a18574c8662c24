# The Windows build (scripts/windows): the program is a windowed executable, and both
# executables carry the icon and the version information. The portable folder and the
# installer are made by scripts/windows, not by install rules.
set_target_properties(sortilux PROPERTIES WIN32_EXECUTABLE ON)

set(SORTILUX_ICO ${CMAKE_CURRENT_LIST_DIR}/sortilux.ico)
foreach(_pair "sortilux|Sortilux: estrazioni, previsioni e prontuari del Lotto"
              "sortilux-cli|Sortilux: lo strumento a riga di comando")
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 SORTILUX_RC_NAME)
  list(GET _pair 1 SORTILUX_RC_DESCRIPTION)
  set(_rc ${CMAKE_BINARY_DIR}/windows/${SORTILUX_RC_NAME}.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/sortilux.rc.in ${_rc} @ONLY)
  target_sources(${SORTILUX_RC_NAME} PRIVATE ${_rc})
endforeach()

# The checks of the Windows side, run under Wine by tests/windows/wine_checks.
add_executable(windows_system_check ${PROJECT_SOURCE_DIR}/tests/windows/system_check.cpp)
target_link_libraries(windows_system_check PRIVATE sortilux_storage sortilux_archive sortilux_system)
