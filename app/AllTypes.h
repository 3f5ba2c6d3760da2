#pragma once
// The one place that registers every library folder's types, lowest folder first. The game
// and the test programs call it before they read any data.

void RegisterAllTypes();
