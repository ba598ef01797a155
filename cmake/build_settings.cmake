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

# The string cipher's built-in pass phrase, initialisation vector and salt. Every encrypted
# preference key and value is stored under them: a build with other values cannot read saves
# made with these.
set(ZELQOR_CIPHER_PASS_PHRASE "gaWFowTf66VHUupJ" CACHE STRING
    "String cipher pass phrase: 16 ASCII letters and digits")
set(ZELQOR_CIPHER_INIT_VECTOR "L1P0BzCoW9D2NSgo" CACHE STRING
    "String cipher initialisation vector: 16 ASCII letters and digits")
set(ZELQOR_CIPHER_SALT "~MT3ky/V" CACHE STRING
    "String cipher salt: 8 ASCII letters, digits and punctuation other than quote and backslash")
function(zelqor_check_setting name length pattern form)
    string(LENGTH "${${name}}" actual)
    if(NOT actual EQUAL length OR NOT "${${name}}" MATCHES "${pattern}")
        message(FATAL_ERROR "${name} must be ${length} ${form}")
    endif()
endfunction()
zelqor_check_setting(ZELQOR_CIPHER_PASS_PHRASE 16 "^[A-Za-z0-9]+$" "ASCII letters and digits")
zelqor_check_setting(ZELQOR_CIPHER_INIT_VECTOR 16 "^[A-Za-z0-9]+$" "ASCII letters and digits")
# Printable ASCII without space, quote and backslash.
zelqor_check_setting(ZELQOR_CIPHER_SALT 8 "^[]!#-[^-~]+$"
                     "ASCII letters, digits and punctuation other than quote and backslash")

# The app store's listing page of the game, without the package identifier that follows it.
set(ZELQOR_STORE_LISTING_PREFIX "https://store.zelqor.example/store/apps/details?id=" CACHE STRING
    "Address of the app store's listing page up to the package identifier")
if(NOT ZELQOR_STORE_LISTING_PREFIX MATCHES "^https?://[^\"\\ ]+$")
    message(FATAL_ERROR "ZELQOR_STORE_LISTING_PREFIX must be an http or https address without "
                        "spaces, quotes or backslashes")
endif()

# Where the game finds its town, level and vehicle data (JSON) unless told otherwise.
set(ZELQOR_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE PATH "Folder of the game's data files")

set(ZELQOR_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in
               ${ZELQOR_GENERATED_DIR}/zelqor/build_settings.h @ONLY)
