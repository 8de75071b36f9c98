#pragma once

/// The output volume of the system's default sound device, 0.0 to 1.0.
class SystemVolume {
public:
    virtual ~SystemVolume() = default;
    virtual double volume() = 0;
    virtual void setVolume(double level) = 0;
};
