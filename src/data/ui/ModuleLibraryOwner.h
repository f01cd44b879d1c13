#pragma once
// What the module library window asks of the System Model screen that opens
// it.
class ModuleLibraryOwner {
public:
    // The rows filled in the screen's parameter grid (ss_data).
    virtual int parameterGridRows() const = 0;

protected:
    ~ModuleLibraryOwner() = default;
};
