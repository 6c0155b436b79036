// The program's resources as the build compiled them from the resource script.
#pragma once

#include "platform/Resources.h"

const ResourceTable& HandstackResources();
