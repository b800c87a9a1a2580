#pragma once

// Everything needed to open, read, write and lock a table.

#include "data/area.h"
#include "data/locks.h"
#include "data/open.h"
#include "data/position.h"
#include "data/records.h"
