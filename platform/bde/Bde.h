#pragma once
// The table layer: sessions, Paradox tables, the query and data sources.

#include "platform/bde/DataSet.h"
#include "platform/bde/DbErrors.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/bde/TablePasswords.h"
#include "platform/bde/TableWriter.h"
#include "platform/bde/Variant.h"
