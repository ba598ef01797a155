# Rigid bodies, colliders and the raycast vehicle come from Bullet. Debian's BulletConfig.cmake
# carries relative paths, so it is found through pkg-config.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(${target} PUBLIC PkgConfig::BULLET)
