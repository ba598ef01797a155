# Build-time settings of the game, written into a generated header so that no secret or
# deployment value is a literal in the source. Changing a value that stored data depends on
# makes old saves unreadable: keep them.
set(ZELQOR_PACKAGE_ID "com.zelqor.bus" CACHE STRING "Application package identifier")

set(ZELQOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in
               ${ZELQOR_GENERATED_DIR}/zelqor/build_settings.h @ONLY)
