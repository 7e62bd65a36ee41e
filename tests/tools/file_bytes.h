#pragma once
// Whole files as bytes, for the converters' inputs and outputs.
#include <filesystem>
#include <vector>

std::vector<unsigned char> read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
