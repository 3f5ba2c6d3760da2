/*
 * Describes a small family of types to the reflection layer, then reads them back through the
 * registry and uses them on live objects. The ENGINE_DESCRIBE blocks supply the fields, aliases,
 * attributes, methods and property that the tests look up by name. Dog has three bases at
 * different addresses, so a test that calls an accessor directly first takes the instance through
 * Upcast to the owner's part. Value carries arguments, results of getters and field defaults, and
 * is strict about their kind.
 */
#include <gtest/gtest.h>

#include "platform/reflect/Reflect.h"

namespace reflect_test {

// Angry and Furious share the value 2, and the negative Sleepy is declared last, so the enum test
// can tell value order from declaration order and see which of two equal names wins.
enum class Mood : int32_t { Calm = 0, Angry = 2, Furious = 2, Sleepy = -1 };
ENGINE_ENUM(Mood, "Test.Mood", Calm, Angry, Furious, Sleepy)

struct ILoud {
    ENGINE_INTERFACE(ILoud, "Test.ILoud");
    virtual ~ILoud() = default;
    virtual int Volume() const = 0;
};

// Carries data and a vtable, so it takes up room between ILoud and Animal inside Dog and keeps the
// Animal part away from the start of the object.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};

class Animal {
    ENGINE_TYPE(Animal, engine::NoBase, "Test.Zoo.Animal");

public:
    virtual ~Animal() = default;
    int32_t legs = 4;
    void Rename(std::string n) { name_ = std::move(n); }
    void Poke() { ++pokes; }
    int pokes = 0;
    const std::string& NameText() const { return name_; }

private:
    // Private, yet the describe block names it as a field; ENGINE_TYPE is the only line in the
    // class that can open that access.
    std::string name_ = "animal";
};

// Multiple inheritance puts the interface first, so pointers to the parts differ.
class Dog : public ILoud, public Padding, public Animal {
    ENGINE_TYPE(Dog, Animal, "Test.Zoo.Dog");

public:
    int Volume() const override { return 11; }
    // Hides Animal::Poke instead of overriding it, as neither is virtual. Adding 10 rather than 1
    // shows which of the two a call by name reached.
    void Poke() { pokes += 10; }
    void Bark() { ++barks; }
    int32_t Fetch(float distance) { return static_cast<int32_t>(distance * 2.0f); }
    int barks = 0;
    Mood mood = Mood::Angry;
    float speed = 1.5f;
    std::vector<int32_t> tricks;

private:
    engine::Vec3 home_{1, 2, 3};
};

class Puppy : public Dog {
    ENGINE_TYPE_NO_MEMBERS(Puppy, Dog, "Test.Zoo.Puppy");
};

// A plain struct is enough for an attribute; it is found again by its C++ type.
struct Marker {
    const char* note;
};

ENGINE_DESCRIBE(Animal) {
    ENGINE_FIELD(legs);
    ENGINE_FIELD(name_).Alias("name");
    ENGINE_METHOD(Poke);
    ENGINE_METHOD(Rename);
    // Only a getter is given, so the property is read-only and its set stays empty.
    type.Property("Name", &Animal::NameText);
}

ENGINE_DESCRIBE(Dog) {
    // ENGINE_TYPE names only Animal as the base, so the interface has to be declared here for
    // ILoud to count Dog among its subtypes.
    type.Implements<ILoud>();
    ENGINE_FIELD(mood);
    ENGINE_FIELD(speed).Range(0, 10).Attribute(Marker{"fast"});
    ENGINE_FIELD(tricks);
    ENGINE_FIELD_ALIAS(home_, "kennel");
    ENGINE_METHOD(Poke);
    ENGINE_METHOD(Bark);
    ENGINE_METHOD(Fetch);
    type.ExecutionOrder(-5);
}

}  // namespace reflect_test

namespace {

using namespace engine;
using reflect_test::Animal;
using reflect_test::Dog;
using reflect_test::Mood;

TEST(TypeRegistry, NamesLookupsAndBaseChain) {
    const TypeInfo& dog = TypeOf<Dog>();
    const TypeInfo& puppy = TypeOf<reflect_test::Puppy>();
    EXPECT_EQ(dog.FullName(), "Test.Zoo.Dog");
    EXPECT_EQ(dog.Name(), "Dog");
    EXPECT_EQ(TypeRegistry::Find("Test.Zoo.Dog"), &dog);
    EXPECT_EQ(TypeRegistry::Find("Dog"), &dog);
    // Find accepts the short name as well as the full one; FindExact wants the full one.
    EXPECT_EQ(TypeRegistry::FindExact("Dog"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(Dog)), &dog);
    EXPECT_EQ(TypeRegistry::Find("Test.Zoo.Cat"), nullptr);

    EXPECT_EQ(dog.Base(), &TypeOf<Animal>());
    EXPECT_EQ(puppy.Base(), &dog);
    const TypeInfo& loud = TypeOf<reflect_test::ILoud>();
    EXPECT_EQ(loud.Kind(), TypeKind::Interface);
    EXPECT_TRUE(loud.IsAbstract());
    EXPECT_TRUE(loud.IsAssignableFrom(puppy));  // through Dog's interface
    EXPECT_TRUE(TypeOf<Animal>().IsAssignableFrom(puppy));
    EXPECT_FALSE(puppy.IsAssignableFrom(TypeOf<Animal>()));
    EXPECT_EQ(dog.ExecutionOrder(), -5);

    const auto animals = TypeRegistry::Subtypes(TypeOf<Animal>());
    // The type itself is left out: Animal, Dog and Puppy are all animals, but only the last two
    // are listed.
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0], &dog);  // registration order: Dog registers before Puppy
    EXPECT_EQ(animals[1], &puppy);
    EXPECT_TRUE(TypeRegistry::Subtypes(loud).size() == 2u);
    EXPECT_EQ(TypeRegistry::Subtypes(TypeOf<Animal>()).front()->FullName(), "Test.Zoo.Dog");

    // The static type is Animal, yet the answer is Dog, so the lookup goes by the dynamic type.
    // That needs a polymorphic class, which Animal's virtual destructor provides.
    const TypeInfo* found = TypeOfInstance<Animal>(Dog{});
    EXPECT_EQ(found, &dog);
}

TEST(TypeRegistry, FieldsOverTheBaseChainWithAliasesAttributesAndDefaults) {
    const TypeInfo& dog = TypeOf<Dog>();
    std::vector<std::string> names;
    for (const FieldInfo* f : dog.AllFields()) names.push_back(f->name);
    // Base fields come first, then Dog's own in the order they were described, listed by real name
    // and not by alias.
    EXPECT_EQ(names, (std::vector<std::string>{"legs", "name_", "mood", "speed", "tricks", "home_"}));

    const FieldInfo* byAlias = dog.FindField("name");
    ASSERT_NE(byAlias, nullptr);
    EXPECT_EQ(byAlias->name, "name_");
    EXPECT_EQ(byAlias->owner, &TypeOf<Animal>());
    EXPECT_EQ(dog.FindField("kennel")->type->Kind(), TypeKind::Vec3);
    EXPECT_EQ(dog.FindField("tricks")->type->Element(), &TypeOf<int32_t>());
    EXPECT_EQ(dog.FindField("nothing"), nullptr);

    const FieldInfo* speed = dog.FindField("speed");
    ASSERT_NE(speed->GetAttribute<RangeAttribute>(), nullptr);
    EXPECT_EQ(speed->GetAttribute<RangeAttribute>()->max, 10.0f);
    EXPECT_STREQ(speed->GetAttribute<reflect_test::Marker>()->note, "fast");
    EXPECT_EQ(dog.FindField("legs")->GetAttribute<RangeAttribute>(), nullptr);

    EXPECT_EQ(speed->Default(), Value(1.5f));
    // An enum default is held as its int32_t value: mood starts as Angry, which is 2.
    EXPECT_EQ(dog.FindField("mood")->Default(), Value(int32_t{2}));
    EXPECT_EQ(dog.FindField("name_")->Default(), Value("animal"));

    // Access through an instance: the owner's part of a multiply-inheriting object.
    Dog d;
    // A field's Address works from the start of its owner's part. Since legs belongs to Animal,
    // passing &d unchanged would reach into another base's memory.
    void* asAnimal = dog.Upcast(&d, TypeOf<Animal>());
    EXPECT_EQ(asAnimal, static_cast<Animal*>(&d));
    EXPECT_NE(asAnimal, static_cast<void*>(&d));
    *static_cast<int32_t*>(byAlias->owner->FindField("legs")->Address(asAnimal)) = 3;
    EXPECT_EQ(d.legs, 3);
    // Upcast goes towards bases only; a Dog is not a Puppy, so the result is null.
    EXPECT_EQ(dog.Upcast(&d, TypeOf<reflect_test::Puppy>()), nullptr);
}

TEST(TypeRegistry, MethodsAndPropertiesByName) {
    const TypeInfo& dog = TypeOf<Dog>();
    Dog d;
    // The most derived Poke wins; Animal's is still listed after it.
    ASSERT_EQ(dog.FindMethods("Poke").size(), 2u);
    EXPECT_TRUE(InvokeByName(dog, &d, "Poke"));
    EXPECT_EQ(d.pokes, 10);
    EXPECT_TRUE(InvokeByName(dog, &d, "Bark"));
    EXPECT_EQ(d.barks, 1);

    const Value name("Rex");
    // InvokeByName takes the Dog's own address even though Rename belongs to Animal; moving to the
    // owner's part is its job, not the caller's.
    EXPECT_TRUE(InvokeByName(dog, &d, "Rename", &name));
    EXPECT_EQ(d.NameText(), "Rex");
    const Value wrongKind(int32_t{3});
    // A known method with a wrong or missing argument throws, while an unknown name just returns
    // false.
    EXPECT_THROW(InvokeByName(dog, &d, "Rename", &wrongKind), InvalidCast);
    EXPECT_THROW(InvokeByName(dog, &d, "Rename"), InvalidCast);
    EXPECT_FALSE(InvokeByName(dog, &d, "Sit"));

    const MethodInfo* fetch = dog.FindMethod("Fetch");
    ASSERT_NE(fetch, nullptr);
    EXPECT_EQ(fetch->arity, 1);
    EXPECT_TRUE(fetch->Returns<int32_t>());
    EXPECT_EQ(fetch->argType, &TypeOf<float>());
    int32_t result = 0;
    const Value distance(2.5f);
    // A direct invoke leaves both steps to the caller: the pointer must already be the owner's
    // part, and the result slot must have the type Returns confirmed. Here 2.5 * 2 gives 5.
    fetch->invoke(dog.Upcast(&d, *fetch->owner), &distance, &result);
    EXPECT_EQ(result, 5);

    const PropertyInfo* prop = dog.FindProperty("Name");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->get(dog.Upcast(&d, *prop->owner)), Value("Rex"));
    EXPECT_FALSE(static_cast<bool>(prop->set));
}

TEST(TypeRegistry, EnumTablesInValueOrder) {
    const TypeInfo& mood = TypeOf<Mood>();
    EXPECT_EQ(mood.Kind(), TypeKind::Enum);
    const EnumInfo& e = *mood.Enum();
    // Sorted by value, with equal values left in declaration order, so NameOf(2) finds Angry
    // before Furious.
    EXPECT_EQ(e.names, (std::vector<std::string>{"Sleepy", "Calm", "Angry", "Furious"}));
    EXPECT_EQ(e.values, (std::vector<int32_t>{-1, 0, 2, 2}));
    EXPECT_EQ(e.Count(), 4);
    EXPECT_EQ(e.TryParse("Furious"), 2);
    // Parsing is case-sensitive and does not accept a number in place of a name.
    EXPECT_EQ(e.TryParse("furious"), std::nullopt);
    EXPECT_EQ(e.TryParse("2"), std::nullopt);
    EXPECT_EQ(e.NameOf(2), "Angry");
    EXPECT_EQ(e.NameOf(7), "");
}

// As never converts in these cases, not even from float to double, and an empty Value throws too.
// Equality also compares the kind, so int 1 differs from float 1.
TEST(Value, ExactKindsOnly) {
    const Value f(1.0f);
    EXPECT_EQ(f.As<float>(), 1.0f);
    EXPECT_THROW(f.As<double>(), InvalidCast);
    EXPECT_THROW(f.As<int32_t>(), InvalidCast);
    EXPECT_THROW(Value().As<bool>(), InvalidCast);
    EXPECT_TRUE(Value().IsEmpty());
    EXPECT_NE(Value(int32_t{1}), Value(1.0f));
}

}  // namespace
