/* Resource ids, shared by the resource script and the window definition. */
#pragma once

#define IDI_FLOWCALC 1
