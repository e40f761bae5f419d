#pragma once
// Everything a reflected type needs: include this in headers that declare Reflect().
#include "engine/reflect/enum_table.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/type_registry.h"
