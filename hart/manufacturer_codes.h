#pragma once

// The manufacturer identification codes: the lookup table from which the private label
// distributor copies its texts. Codes without a name of their own here are shown by number.

#include "hart/universal_texts.h"
#include "variables/variable_record.h"

namespace hart {

inline constexpr variables::EnumEntry kManufacturerCodes[] = {
    {1, "Manufacturer 0x01"},   {2, "Manufacturer 0x02"},   {3, "Manufacturer 0x03"},
    {4, "Manufacturer 0x04"},   {5, "Manufacturer 0x05"},   {6, "Manufacturer 0x06"},
    {7, "Manufacturer 0x07"},   {8, "Manufacturer 0x08"},   {9, "Manufacturer 0x09"},
    {10, "Manufacturer 0x0A"},  {11, "Manufacturer 0x0B"},  {12, "Manufacturer 0x0C"},
    {13, "Manufacturer 0x0D"},  {14, "Manufacturer 0x0E"},  {15, "Manufacturer 0x0F"},
    {16, "Manufacturer 0x10"},  {17, texts::kVarnholt},     {18, "Manufacturer 0x12"},
    {19, "Manufacturer 0x13"},  {20, "Manufacturer 0x14"},  {21, "Manufacturer 0x15"},
    {22, "Manufacturer 0x16"},  {23, "Manufacturer 0x17"},  {24, "Manufacturer 0x18"},
    {25, "Manufacturer 0x19"},  {26, "Manufacturer 0x1A"},  {27, "Manufacturer 0x1B"},
    {28, "Manufacturer 0x1C"},  {29, "Manufacturer 0x1D"},  {30, "Manufacturer 0x1E"},
    {31, "Manufacturer 0x1F"},  {32, "Manufacturer 0x20"},  {33, "Manufacturer 0x21"},
    {34, "Manufacturer 0x22"},  {35, "Manufacturer 0x23"},  {36, "Manufacturer 0x24"},
    {37, "Manufacturer 0x25"},  {38, "Manufacturer 0x26"},  {39, "Manufacturer 0x27"},
    {40, "Manufacturer 0x28"},  {41, "Manufacturer 0x29"},  {42, "Manufacturer 0x2A"},
    {43, "Manufacturer 0x2B"},  {44, "Manufacturer 0x2C"},  {45, "Manufacturer 0x2D"},
    {46, "Manufacturer 0x2E"},  {47, "Manufacturer 0x2F"},  {48, "Manufacturer 0x30"},
    {49, "Manufacturer 0x31"},  {50, "Manufacturer 0x32"},  {51, "Manufacturer 0x33"},
    {52, "Manufacturer 0x34"},  {53, "Manufacturer 0x35"},  {54, "Manufacturer 0x36"},
    {55, "Manufacturer 0x37"},  {56, "Manufacturer 0x38"},  {57, "Manufacturer 0x39"},
    {58, "Manufacturer 0x3A"},  {59, "Manufacturer 0x3B"},  {60, "Manufacturer 0x3C"},
    {61, "Manufacturer 0x3D"},  {62, "Manufacturer 0x3E"},  {63, "Manufacturer 0x3F"},
    {64, "Manufacturer 0x40"},  {65, "Manufacturer 0x41"},  {66, "Manufacturer 0x42"},
    {67, "Manufacturer 0x43"},  {68, "Manufacturer 0x44"},  {69, "Manufacturer 0x45"},
    {70, "Manufacturer 0x46"},  {71, "Manufacturer 0x47"},  {72, "Manufacturer 0x48"},
    {73, "Manufacturer 0x49"},  {74, "Manufacturer 0x4A"},  {75, "Manufacturer 0x4B"},
    {76, "Manufacturer 0x4C"},  {77, "Manufacturer 0x4D"},  {78, "Manufacturer 0x4E"},
    {79, "Manufacturer 0x4F"},  {80, "Manufacturer 0x50"},  {81, "Manufacturer 0x51"},
    {82, "Manufacturer 0x52"},  {83, "Manufacturer 0x53"},  {84, "Manufacturer 0x54"},
    {85, "Manufacturer 0x55"},  {86, "Manufacturer 0x56"},  {87, "Manufacturer 0x57"},
    {88, "Manufacturer 0x58"},  {89, "Manufacturer 0x59"},  {90, "Manufacturer 0x5A"},
    {91, "Manufacturer 0x5B"},  {92, "Manufacturer 0x5C"},  {93, "Manufacturer 0x5D"},
    {94, "Manufacturer 0x5E"},  {95, "Manufacturer 0x5F"},  {96, "Manufacturer 0x60"},
    {97, "Manufacturer 0x61"},  {98, "Manufacturer 0x62"},  {99, "Manufacturer 0x63"},
    {100, "Manufacturer 0x64"}, {101, "Manufacturer 0x65"}, {102, "Manufacturer 0x66"},
    {103, "Manufacturer 0x67"}, {104, "Manufacturer 0x68"}, {105, "Manufacturer 0x69"},
    {106, "Manufacturer 0x6A"}, {107, "Manufacturer 0x6B"}, {108, "Manufacturer 0x6C"},
    {109, "Manufacturer 0x6D"}, {110, "Manufacturer 0x6E"}, {111, "Manufacturer 0x6F"},
    {112, "Manufacturer 0x70"}, {113, "Manufacturer 0x71"}, {250, texts::kNotUsed},
    {251, texts::kNone},        {252, texts::kUnknown},     {253, texts::kSpecial},
};

}  // namespace hart
