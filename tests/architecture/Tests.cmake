# Tests of the source tree's shape: which layers may include which.
list(APPEND MODULE_TESTS
    architecture/IncludeRulesTest.cpp
)
