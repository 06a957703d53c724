// The common headers plus the test framework, compiled once per test program.
#include "CommonHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
