// The regional decimal separator and today's date as the views print them.
#pragma once

#include "ui/regional_settings.h"
