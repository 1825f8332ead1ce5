#include <gtest/gtest.h>

#include "e2e_support.h"
