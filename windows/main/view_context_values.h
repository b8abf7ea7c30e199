// The regional decimal separator and today's date as the views print them.
#pragma once

#include "regional/regional_settings.h"
