#pragma once

#include "counter/counted_lines.h"

/// Fills the open, empty kQZTransa with the day's purchases and sales of foreign currency, as far as the
/// active user may see them, and closes it. A cross exchange is one of each, both worth what was received at
/// its buying rate. `owner` is that of the boxes, and may be null.
Filled FillMovements(QObject* owner, Date day, const ShowTitle& show_title);
