# Tests of platform/io/, one per line, relative to tests/.
list(APPEND MODULE_TESTS
    platform/io/DataFolderTest.cpp
    platform/io/FileWriterTest.cpp
)
