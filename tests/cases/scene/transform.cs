// Position, scale and rotation as engine fields and through the methods;
// the world box follows the class's box, the position and the scale.
// expect: Executing scene/transform.cs.

%s = new StaticShape();
echo(%s.position @ "|" @ %s.scale @ "|" @ %s.rotation @ "|" @ %s.getTransform());
// expect: 0 0 0|1 1 1|1 0 0 0|0 0 0 1 0 0 0
echo(%s.getWorldBox() @ "|" @ %s.getWorldBoxCenter());
// expect: -0.5 -0.5 -0.5 0.5 0.5 0.5|0 0 0

// Fields given at creation, in any case; a short vector fills with 0.
%p = new Player() { Position = "10 20"; SCALE = "2 2 2"; rotation = "0 0 1 90"; };
echo(%p.getPosition() @ "|" @ %p.getScale() @ "|" @ %p.getTransform());
// expect: 10 20 0|2 2 2|10 20 0 0 0 1 90
// A player's box stands on its position: 1.2 x 1.2 x 2.3, doubled.
echo(%p.getWorldBox() @ "|" @ %p.getWorldBoxCenter());
// expect: 8.8 18.8 0 11.2 21.2 4.6|10 20 2.3

%p.setTransform("1 2 3 0 1 0 45");
echo(%p.position @ "|" @ %p.rotation);
// expect: 1 2 3|0 1 0 45
// A position alone means no rotation; words past the seventh are dropped.
%p.setTransform("4 5 6");
echo(%p.getTransform());
// expect: 4 5 6 1 0 0 0
%p.setTransform("7 8 9 1 0 0 3.14159 extra");
echo(%p.getTransform());
// expect: 7 8 9 1 0 0 3.14159

%s.setScale("1 2 -4");
%s.position = "1 1 1";
echo(%s.getScale() @ "|" @ %s.getWorldBox());
// expect: 1 2 -4|0.5 0 -1 1.5 2 3

// getFieldValue and setFieldValue reach the same engine fields.
%s.setFieldValue("position", "5 5 5");
echo(%s.getFieldValue("Position") SPC %s.getWorldBoxCenter());
// expect: 5 5 5 5 5 5
