// One finger (or the mouse) on the view, and the event that carries touches.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

NS_CC_BEGIN

class CCTouch : public CCObject {
public:
    CCTouch() {}

    // Locations in the scene's space: design points, y up.
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    // Movement since the previous location.
    CCPoint getDelta() const;
    // Locations in the view: design points, y down from the top of the design area.
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    int getID() const { return m_nId; }
    // Moves the touch to (x, y) in view space; the first call also sets the start and previous points.
    void setTouchInfo(int id, float x, float y);

private:
    int m_nId = 0;
    bool m_bStartPointCaptured = false;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

// Touch callbacks get an event object; it carries nothing.
class CCEvent : public CCObject {};

NS_CC_END
