# The preference store keeps its file in SQLite.
find_package(SQLite3 REQUIRED)
target_link_libraries(${target} PUBLIC SQLite::SQLite3)
