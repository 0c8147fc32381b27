// Everything a form module needs from the toolkit layer.
#pragma once

#include "application.h"
#include "controls.h"
#include "font.h"
#include "form.h"
#include "random_generator.h"
