# The windowed runtime: window, GL renderer, interface drawing, input and sound. The only code
# that includes SDL2 or GL headers.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

zelqor_layer(zelqor_runtime FOLDERS runtime
    LINKS zelqor_platform SDL2::SDL2 SDL2_mixer::SDL2_mixer PkgConfig::EPOXY PkgConfig::STB)
