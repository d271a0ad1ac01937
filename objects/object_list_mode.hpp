#pragma once
// How a file's fields are taken: the catalogue's hours and minutes, or a user's decimal values.
// Held here until the plot-sky run, which chooses the mode, declares it beside its operation.
namespace zenovar {

enum class ObjectListMode { Catalogue, User };

}  // namespace zenovar
