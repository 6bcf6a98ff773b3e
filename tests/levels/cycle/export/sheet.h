#pragma once
#include "colour/panel.h"
