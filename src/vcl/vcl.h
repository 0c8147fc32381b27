// Everything a form module needs from the toolkit layer.
#pragma once

#include "action.h"
#include "application.h"
#include "button.h"
#include "check_box.h"
#include "clipboard.h"
#include "font.h"
#include "form.h"
#include "label.h"
#include "panel.h"
#include "radio_group.h"
#include "random_generator.h"
