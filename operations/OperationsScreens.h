#pragma once

class QTimer;
struct ScreenContext;

// Registers the store operation screens that the lookup screen and each other open by name.
// `tmInv` is the main screen's timer of the sales synchronization, which the inventory screen
// starts.
void registerOperationsScreens(const ScreenContext &context, QTimer &tmInv);
