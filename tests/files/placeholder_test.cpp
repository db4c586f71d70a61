/*
 * Checks the texts FileErrorMessage gives for two codes: a generic one and a named one.
 */
#include <gtest/gtest.h>
#include "files/file_error.h"
TEST(FileErrorMessage, Table) { EXPECT_EQ(FileErrorMessage(32), "I/O error 32"); EXPECT_EQ(FileErrorMessage(106), "Invalid numeric input"); }
