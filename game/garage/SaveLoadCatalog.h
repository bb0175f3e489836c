#pragma once
// Keeps a wheel catalog as JSON text under the preference key "MyData".
#include <memory>

#include "engine/core/component.h"
#include "game/garage/Catalogs.h"

class SaveLoadCatalog : public eng::Component {
  public:
    std::shared_ptr<ChangableWheels> data;

    // Stores a new, empty wheel catalog.
    void Save();
    // Reads the stored catalog back, when there is one.
    void Load();
};
