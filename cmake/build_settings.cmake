# Build-time settings of the game, written into a generated header so that no secret or
# deployment value is a literal in the source. Changing a value that stored data depends on
# makes old saves unreadable: keep them.
set(ZELQOR_PACKAGE_ID "com.zelqor.bus" CACHE STRING "Application package identifier")

# The device on which the ads SDK's consent form acts as if the player were in the European
# Economic Area (a 36-character hyphenated UUID).
set(ZELQOR_ADS_TEST_DEVICE_ID "5f0c2a7e-93d1-4b6a-8e24-1c7d9b3f6a05" CACHE STRING
    "Consent test-device id of the ads SDK")
string(REPEAT "[0-9A-Fa-f]" 4 zelqor_hex4)
string(REPEAT "${zelqor_hex4}" 2 zelqor_hex8)
string(REPEAT "${zelqor_hex4}" 3 zelqor_hex12)
if(NOT ZELQOR_ADS_TEST_DEVICE_ID MATCHES
   "^${zelqor_hex8}-${zelqor_hex4}-${zelqor_hex4}-${zelqor_hex4}-${zelqor_hex12}$")
    message(FATAL_ERROR "ZELQOR_ADS_TEST_DEVICE_ID must be a hyphenated UUID "
                        "(8-4-4-4-12 hexadecimal digits), got '${ZELQOR_ADS_TEST_DEVICE_ID}'")
endif()

set(ZELQOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in
               ${ZELQOR_GENERATED_DIR}/zelqor/build_settings.h @ONLY)
