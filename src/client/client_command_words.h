// The command words for the user interface's side: the names of
// model/core/vkt_command_words.h (a window-free row that names a word, such
// as a kind's single-category build, includes this rather than the model).
#pragma once

#include "model/core/vkt_command_words.h"
