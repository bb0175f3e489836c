/*
 * Gives the shared `instance` pointer its storage, null until a DogId starts.
 */
#include "game/companions/DogId.h"

DogId* DogId::instance = nullptr;
