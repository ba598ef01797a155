# The preference store keeps its file in SQLite.
find_package(SQLite3 REQUIRED)
target_link_libraries(${target} PUBLIC SQLite::SQLite3)
# A save backup carries a SHA-256 checksum, computed with OpenSSL's EVP interface.
find_package(OpenSSL 3 REQUIRED)
target_link_libraries(${target} PUBLIC OpenSSL::Crypto)
