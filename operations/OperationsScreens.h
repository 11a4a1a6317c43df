#pragma once

struct ScreenContext;

// Registers the store operation screens that the lookup screen and each other open by name.
void registerOperationsScreens(const ScreenContext &context);
