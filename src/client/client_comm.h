// The model's foundation helpers that the editors call directly (compile
// option checks, the layout renderer and its query provider) and the
// node-name rule, offered through the client interface so the user interface
// reaches the model only through src/client. Add a line here when an editor
// needs another helper.
#pragma once

#include "libcommon/comm_paths.h"       // XIsValidNodeName
#include "model/core/comm_compile.h"    // commCheckCompileOptions, commIsValidCompileOptionW
#include "model/core/layout_renderer.h" // commFormatStringParams, commDrawLayoutString, commSetLayoutQueries
#include "model/core/xsearch.h"         // XSearch::IXSearchOutput, the sink of Solution_search
