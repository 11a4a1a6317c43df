#pragma once

struct ScreenContext;

// Registers the sheet and storage label screens that the label menu opens by name.
void registerSheetScreens(const ScreenContext &context);
