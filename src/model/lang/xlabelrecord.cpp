#include "model/lang/xlabelrecord.h"

CLabelRecord::~CLabelRecord() = default;
